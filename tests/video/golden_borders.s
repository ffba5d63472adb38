| Opens the bottom border as ST programs do: after the VBL, wait until the video counter moves
| on the first picture line, wait the cycles the test asks for (the dbra count at 0x310 and
| the shift count at 0x312), then switch to 60 Hz and back to 50 Hz (at label switch, 0x10A0),
| meant for the end of the last picture line. The screen is filled with the word pattern of
| golden_frame over 69000 bytes, enough for a frame with every border open.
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
        bra.s   frame

        .org    0x60
frame:  move.l  0x200.w,d7
wvbl:   cmp.l   0x200.w,d7
        beq.s   wvbl
        lea     0xffff8209.w,a0
sync:   move.b  (a0),d0
        beq.s   sync
        moveq   #16,d1                  | the later the counter was seen, the shorter the wait
        sub.b   d0,d1
        lsl.l   d1,d1
        move.w  0x310.w,d1
coarse: dbra    d1,coarse
        move.w  0x312.w,d2
        lsl.l   d2,d3
        bra.w   switch

        .org    0xa0
switch: move.b  #0,0xffff820a.w
        move.b  #2,0xffff820a.w
        bra.s   frame

colours:
        .word   0x000,0x700,0x070,0x007,0x770,0x077,0x707,0x777
        .word   0x888,0xF00,0x0F0,0x00F,0xFF0,0x0FF,0xF0F,0xFFF

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte
