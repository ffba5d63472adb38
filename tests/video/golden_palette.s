| A mid-line palette change made by a program: after the VBL, wait until the video counter
| moves on the first picture line, wait a little more and set colour 1 to white with
| one instruction (at label change, 0x1080). The VBL handler sets colour 1 back to red, above
| the picture. The screen and the other colours are as in golden_frame.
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
change: move.w  #0x777,0xffff8242.w
        bra.s   frame

        golden_colours

        .org    0x100
vbl:    move.w  #0x700,0xffff8242.w
        addq.l  #1,0x200.w
        rte

        hbl_counter
