| Opens the top and bottom borders of every 50 Hz frame as ST programs do: 60 Hz from a few
| lines before line -30 to a few lines after it, found by a delay from the VBL; then 60 Hz at
| the end of the last picture line, found by polling the video counter. Each frame in which
| the counter then runs on into the opened bottom border counts one at 0x320.
| link: 0x1000
        .include "handlers.inc"
        .include "shifter.inc"
        .globl  start
start:
        screen_base 0x60000
        lea     0xffff8207.w,a1         | counter bits 0-15
        lea     0xffff820a.w,a2         | sync mode
        move.b  #2,(a2)

frame:  wait_next_vbl

        move.w  #1260,d0                | 12 cycles a turn, about 15100 cycles: line -33
delay_top:
        dbra    d0,delay_top
        clr.b   (a2)                    | 60 Hz across the end of line -30
        move.w  #250,d0                 | about 3000 cycles: line -27
delay_top2:
        dbra    d0,delay_top2
        move.b  #2,(a2)

poll_bottom:                            | line 199 with the top open ends at 229 x 160
        movep.w 0(a1),d0
        cmp.w   #229*160,d0
        bcs.s   poll_bottom
        clr.b   (a2)                    | 60 Hz across the end of line 199
        .rept   30
        nop
        .endr
        move.b  #2,(a2)

poll_open:                              | only an open bottom border fetches on to line 240
        movep.w 0(a1),d0
        cmp.w   #270*160,d0
        bcs.s   poll_open
        addq.l  #1,0x320.w
        bra     frame

        vbl_hbl_counters
