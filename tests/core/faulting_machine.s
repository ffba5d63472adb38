| Two illegal instructions before the idle loop; the illegal-instruction handler counts each
| one and returns past it, so a run that survives both faults ends up idling.
| link: 0x1000
        .include "handlers.inc"
        .globl  start
start:  illegal
        illegal
idle:   bra.s   idle

        vbl_hbl_counters

        illegal_counter
