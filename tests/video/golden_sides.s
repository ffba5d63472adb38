| Opens side borders as ST programs do: after the VBL, wait until the video counter moves on
| the first picture line and steady the wait by the counter's value, wait the cycles the test
| asks for (dbra count at 0x310, shift count at 0x312), switch to high resolution and back 8
| cycles later (at label left, 0x10A0: the left border), wait again (0x314, 0x316) and switch
| to 60 Hz and back 8 cycles later (the right border). The screen is as in golden_borders.
| link: 0x1000
        .globl  start
start:  lea     0x10000,a0
        move.w  #0x1234,d0
        move.w  #34499,d1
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
        lea     0xffff8260.w,a1
        lea     0xffff820a.w,a2
        moveq   #2,d4
        moveq   #0,d5
        bra.s   frame

        .org    0x60
frame:  move.l  0x200.w,d7
wvbl:   cmp.l   0x200.w,d7
        beq.s   wvbl
        lea     0xffff8209.w,a0
sync:   move.b  (a0),d0
        beq.s   sync
        moveq   #16,d1
        sub.b   d0,d1
        lsl.l   d1,d1
        move.w  0x310.w,d1
coarse: dbra    d1,coarse
        move.w  0x312.w,d2
        lsl.l   d2,d3
        bra.w   left

        .org    0xa0
left:   move.b  d4,(a1)
        move.b  d5,(a1)
        move.w  0x314.w,d1
coarse2: dbra   d1,coarse2
        move.w  0x316.w,d2
        lsl.l   d2,d3
right:  move.b  d5,(a2)
        move.b  d4,(a2)
        bra.w   frame

colours:
        .word   0x000,0x700,0x070,0x007,0x770,0x077,0x707,0x777
        .word   0x888,0xF00,0x0F0,0x00F,0xFF0,0x0FF,0xF0F,0xFFF

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte
