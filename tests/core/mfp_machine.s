| The idle machine with an MFP handler: every MFP vector points at 0x1400, which counts the
| interrupts it takes in RAM and returns (the MFP is set to automatic end of interrupt).
| link: 0x1000
        .include "handlers.inc"
        .globl  start
start:
idle:   bra.s   idle

        vbl_hbl_counters

        .org    0x400
mfp:    addq.l  #1,0x20C.w
        rte
