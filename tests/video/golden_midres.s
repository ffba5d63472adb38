| A mid-line resolution change made by a program: after the VBL, wait until the video counter
| moves on the first picture line, wait a little more and switch to medium resolution with
| one instruction (at label change, 0x1080). The VBL handler switches back to low resolution
| above the picture. The screen and the colours are as in golden_frame.
| link: 0x1000
        .macro  midline_change
        move.b  #1,0xffff8260.w
        .endm
        .macro  above_picture
        move.b  #0,0xffff8260.w
        .endm
        .include "golden_midline.inc"
