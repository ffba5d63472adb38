| A CPU for blitter tests: an illegal instruction, then a loop counting its passes while the
| blitter lets it run. Handlers count the VBL, HBL, illegal-instruction and MFP interrupts.
| link: 0x1000
        .include "handlers.inc"
        .globl  start
start:  illegal
count:  addq.l  #1,0x300.w
        bra.s   count

        vbl_hbl_counters

        illegal_counter

        .org    0x400
mfpint: addq.l  #1,0x304.w
        rte
