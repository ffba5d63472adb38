| A CPU for blitter tests: an illegal instruction, then a loop counting its passes while the
| blitter lets it run. Handlers count the VBL, HBL, illegal-instruction and MFP interrupts.
| link: 0x1000
        .globl  start
start:  illegal
count:  addq.l  #1,0x300.w
        bra.s   count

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

        .org    0x400
mfpint: addq.l  #1,0x304.w
        rte
