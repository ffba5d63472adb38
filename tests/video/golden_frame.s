| Programs the Shifter as ST software does and then idles: fills the screen at 0x10000 with a
| word pattern (each word rotated and offset from the last), loads sixteen colours, sets the
| video base and the resolution given in the low byte of the word at 0x300.
| link: 0x1000
        .globl  start
start:  lea     0x10000,a0
        move.w  #0x1234,d0
        move.w  #15999,d1               | 32000 bytes, one screen
fill:   move.w  d0,(a0)+
        add.w   #0x3779,d0
        rol.w   #3,d0
        dbra    d1,fill

        lea     0xffff8240.w,a1
        lea     colours(pc),a2
        moveq   #15,d1
pal:    move.w  (a2)+,(a1)+
        dbra    d1,pal

        move.b  #0x01,0xffff8201.w      | video base 0x010000
        move.b  #0x00,0xffff8203.w
        move.b  0x301.w,0xffff8260.w    | resolution
idle:   bra.s   idle

colours:
        .word   0x000,0x700,0x070,0x007,0x770,0x077,0x707,0x777
        .word   0x888,0xF00,0x0F0,0x00F,0xFF0,0x0FF,0xF0F,0xFFF

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte
