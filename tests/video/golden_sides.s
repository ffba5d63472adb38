| Opens side borders as ST programs do: after the VBL, wait until the video counter moves on
| the first picture line and steady the wait by the counter's value, wait the cycles the test
| asks for (dbra count at 0x310, shift count at 0x312), switch to high resolution and back 8
| cycles later (at label left, 0x10A0: the left border), wait again (0x314, 0x316) and switch
| to 60 Hz and back 8 cycles later (the right border). The screen is as in golden_borders.
| link: 0x1000
        .include "handlers.inc"
        .include "golden_screen.inc"
        .globl  start
start:  golden_screen 34500
        move.b  #0,0xffff8260.w
        lea     0xffff8260.w,a1
        lea     0xffff820a.w,a2
        moveq   #2,d4
        moveq   #0,d5
        bra.s   frame

        .org    0x60
        golden_sync
        moveq   #16,d1
        sub.b   d0,d1
        lsl.l   d1,d1
        golden_wait 0x310, 0x312
        bra.w   left

        .org    0xa0
left:   move.b  d4,(a1)
        move.b  d5,(a1)
        golden_wait 0x314, 0x316
right:  move.b  d5,(a2)
        move.b  d4,(a2)
        bra.w   frame

        golden_colours

        vbl_hbl_counters
