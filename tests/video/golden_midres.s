| A mid-line resolution change made by a program: after the VBL, wait until the video counter
| moves on the first picture line, wait a little more and switch to medium resolution with
| one instruction (at label change, 0x1080). The VBL handler switches back to low resolution
| above the picture. The screen and the colours are as in golden_frame.
| link: 0x1000
        .globl  start
start:  lea     0x10000,a0
        move.w  #0x1234,d0
        move.w  #15999,d1
fill:   move.w  d0,(a0)+
        add.w   #0x3779,d0
        rol.w   #3,d0
        dbra    d1,fill
        lea     0xffff8240.w,a1
        lea     colours(pc),a2
        moveq   #15,d1
pal:    move.w  (a2)+,(a1)+
        dbra    d1,pal
        move.b  #0x01,0xffff8201.w
        move.b  #0x00,0xffff8203.w
        move.b  #0,0xffff8260.w
        bra.s   frame

        .org    0x60
frame:  move.l  0x200.w,d7
wvbl:   cmp.l   0x200.w,d7
        beq.s   wvbl
        lea     0xffff8209.w,a0
sync:   move.b  (a0),d0
        beq.s   sync
        moveq   #3,d1
delay:  dbra    d1,delay
        bra.s   change

        .org    0x80
change: move.b  #1,0xffff8260.w
        bra.s   frame

colours:
        .word   0x000,0x700,0x070,0x007,0x770,0x077,0x707,0x777
        .word   0x888,0xF00,0x0F0,0x00F,0xFF0,0x0FF,0xF0F,0xFFF

        .org    0x100
vbl:    move.b  #0,0xffff8260.w
        addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte
