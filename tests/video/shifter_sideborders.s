| Opens both side borders on 100 lines as overscan demos do: locks to the line by the video
| counter's low byte on the first picture line, then on every line switches to high
| resolution and back at the line start (left border) and to 60 Hz and back at cycle 376
| (right border), each line of code exactly 512 cycles. The counter at the start of the line
| after the last one goes to 0x330, and 0x334 counts the frames done.
| link: 0x1000
        .include "handlers.inc"
        .include "shifter.inc"
        counters_then_main
main:   side_border_registers
        moveq   #2,d7
        moveq   #0,d6

frame:  lock_to_line
        move.w  #99,d5
lines:  open_left_border
        .rept   90
        nop
        .endr
        open_right_border
        dbra    d5,lines
        move.b  0xffff8205.w,0x330.w
        move.b  0xffff8207.w,0x331.w
        move.b  0xffff8209.w,0x332.w
        addq.l  #1,0x334.w
        bra     frame
