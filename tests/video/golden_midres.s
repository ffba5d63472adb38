| A mid-line resolution change made by a program: after the VBL, wait until the video counter
| moves on the first picture line, wait a little more and switch to medium resolution with
| one instruction (at label change, 0x1080). The VBL handler switches back to low resolution
| above the picture. The screen and the colours are as in golden_frame.
| link: 0x1000
        .include "handlers.inc"
        .include "golden_screen.inc"
        .globl  start
start:  golden_screen 16000
        move.b  #0,0xffff8260.w
        bra.s   frame

        .org    0x60
        golden_sync
        moveq   #3,d1
delay:  dbra    d1,delay
        bra.s   change

        .org    0x80
change: move.b  #1,0xffff8260.w
        bra.s   frame

        golden_colours

        .org    0x100
vbl:    move.b  #0,0xffff8260.w
        addq.l  #1,0x200.w
        rte

        hbl_counter
