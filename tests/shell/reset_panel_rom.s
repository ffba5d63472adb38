| A ROM whose header gives TOS version 2.06 and the country byte 7 (the United Kingdom, at
| offset 0x1D), for the panel shown while the machine stands at reset. Run, it keeps
| colour 0 black and idles.
| link: 0xFC0000
        .include "rom_header.inc"
        .globl  start
        linked_rom_header 0x0206
        .long   0, 0, 0, 0          | 0x0C-0x1B: unused here
        .word   0x0007              | 0x1C: country 3 (UK) x 2, plus 1: PAL
        .word   0
start:  move.w  #0x2700,sr
        lea     0x1000.w,sp
        clr.w   0xffff8240.w
idle:   bra.s   idle
