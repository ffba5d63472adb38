| A ROM that stores a huge count where the power-on harness counts keyboard interrupts, then
| idles.
| link: 0xFC0000
rom:    bra.s   start
        .word   0x0104              | TOS version
        .long   start               | reset PC
        .long   rom                 | base of the operating system
start:  move.w  #0x2700,sr
        lea     0x1000.w,sp
        move.l  #0x10000000,0x61c.w
idle:   bra.s   idle
