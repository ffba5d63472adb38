| Programs the Shifter as ST software does and then idles: fills the screen at 0x10000 with a
| word pattern (each word rotated and offset from the last), loads sixteen colours, sets the
| video base and the resolution given in the low byte of the word at 0x300.
| link: 0x1000
        .include "handlers.inc"
        .include "golden_screen.inc"
        .globl  start
start:  golden_screen 16000               | 32000 bytes, one screen
        move.b  0x301.w,0xffff8260.w    | resolution
idle:   bra.s   idle

        golden_colours

        vbl_hbl_counters
