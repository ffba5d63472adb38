| A frame for the frame report: locked to the line by the video counter's low byte on the
| first picture line, then on 3 lines of exactly 512 cycles each it switches to high
| resolution and back at the line start (left border open), writes colour 0 at cycle 16 from
| there, and switches to 60 Hz and back at cycle 376 (right border open). 0x334 counts the
| frames done.
| link: 0x1000
        .include "handlers.inc"
        .include "shifter.inc"
        counters_then_main
main:   side_border_registers
        lea     0xffff8240.w,a4
        moveq   #2,d7
        moveq   #0,d6
        move.w  #0x123,d3

frame:  lock_to_line
        move.w  #2,d5
lines:  open_left_border
        move.w  d3,(a4)                 | colour 0 at 16
        .rept   88
        nop
        .endr
        open_right_border
        dbra    d5,lines
        addq.l  #1,0x334.w
        bra     frame
