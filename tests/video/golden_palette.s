| A mid-line palette change made by a program: after the VBL, wait until the video counter
| moves on the first picture line, wait a little more and set colour 1 to white with
| one instruction (at label change, 0x1080). The VBL handler sets colour 1 back to red, above
| the picture. The screen and the other colours are as in golden_frame.
| link: 0x1000
        .macro  midline_change
        move.w  #0x777,0xffff8242.w
        .endm
        .macro  above_picture
        move.w  #0x700,0xffff8242.w
        .endm
        .include "golden_midline.inc"
