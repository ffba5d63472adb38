| Two illegal instructions before the idle loop; the illegal-instruction handler counts each
| one and returns past it, so a run that survives both faults ends up idling.
| link: 0x1000
        .globl  start
start:  illegal
        illegal
idle:   bra.s   idle

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte

        .org    0x300
illeg:  addq.l  #1,0x208.w
        addq.l  #2,2(sp)
        rte
