| Opens the bottom border as ST programs do: after the VBL, wait until the video counter moves
| on the first picture line, wait the cycles the test asks for (the dbra count at 0x310 and
| the shift count at 0x312), then switch to 60 Hz and back to 50 Hz (at label switch, 0x10A0),
| meant for the end of the last picture line. The screen is filled with the word pattern of
| golden_frame over 69000 bytes, enough for a frame with every border open.
| link: 0x1000
        .include "handlers.inc"
        .include "golden_screen.inc"
        .globl  start
start:  golden_screen 34500
        move.b  #0,0xffff8260.w
        bra.s   frame

        .org    0x60
        golden_sync
        moveq   #16,d1                  | the later the counter was seen, the shorter the wait
        sub.b   d0,d1
        lsl.l   d1,d1
        golden_wait 0x310, 0x312
        bra.w   switch

        .org    0xa0
switch: move.b  #0,0xffff820a.w
        move.b  #2,0xffff820a.w
        bra.s   frame

        golden_colours

        vbl_hbl_counters
