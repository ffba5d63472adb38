| A machine that idles with the VBL and HBL interrupts counted in RAM: the main loop spins,
| each handler adds one to its counter and returns.
| link: 0x1000
        .globl  start
start:
idle:   bra.s   idle

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte
