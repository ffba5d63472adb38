| A machine that waits in STOP with the VBL's level open: each VBL wakes it, the main loop
| counts the wake-up in the long at 0x20C and stops again. HBLs stay masked.
| link: 0x1000
        .include "handlers.inc"
        .globl  start
start:
wait:   stop    #0x2300
        addq.l  #1,0x20c.w
        bra.s   wait

        vbl_hbl_counters
