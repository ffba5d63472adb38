| A frame for the frame report: locked to the line by the video counter's low byte on the
| first picture line, then on 3 lines of exactly 512 cycles each it switches to high
| resolution and back at the line start (left border open), writes colour 0 at cycle 16 from
| there, and switches to 60 Hz and back at cycle 376 (right border open). 0x334 counts the
| frames done.
| link: 0x1000
        .include "handlers.inc"
        .globl  start
start:  bra     main

        vbl_hbl_counters

        .org    0x300
main:   move.l  #0x60000,d0             | screen base 0x60000: the low byte starts at 0
        lsr.l   #8,d0
        lea     0xffff8201.w,a0
        movep.w d0,0(a0)
        lea     0xffff8209.w,a1
        lea     0xffff820a.w,a2
        lea     0xffff8260.w,a3
        lea     0xffff8240.w,a4
        moveq   #2,d7
        moveq   #0,d6
        move.w  #0x123,d3

frame:  move.l  0x200.w,d2              | wait for a VBL
wait_vbl:
        cmp.l   0x200.w,d2
        beq.s   wait_vbl

sync:   move.b  (a1),d0                 | the first fetch of line 0
        beq.s   sync
        moveq   #16,d1
        sub.b   d0,d1
        lsl.w   d1,d1                   | 4 cycles less for every 2 bytes already fetched
        .rept   94
        nop
        .endr
        move.w  #2,d5
lines:  move.b  d7,(a3)                 | high resolution at cycle 0
        move.b  d6,(a3)                 | low resolution at 8: left border open
        move.w  d3,(a4)                 | colour 0 at 16
        .rept   88
        nop
        .endr
        move.b  d6,(a2)                 | 60 Hz at 376
        move.b  d7,(a2)                 | 50 Hz at 384: right border open
        .rept   27
        nop
        .endr
        dbra    d5,lines
        addq.l  #1,0x334.w
        bra     frame
