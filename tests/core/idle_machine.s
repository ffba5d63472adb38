| A machine that idles with the VBL and HBL interrupts counted in RAM: the main loop spins,
| each handler adds one to its counter and returns.
| link: 0x1000
        .include "handlers.inc"
        .globl  start
start:
idle:   bra.s   idle

        vbl_hbl_counters
