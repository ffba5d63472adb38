| A GEMDOS program for a disk's AUTO folder: it switches a colour machine to medium
| resolution (Setscreen(-1, -1, 1)) before the desktop starts, so that TOS brings its desktop
| up in medium resolution, and ends with Pterm0.
hdr:    .word   0x601a
        .long   text_end - text
        .long   0                       | data
        .long   0                       | BSS
        .long   0                       | symbols
        .long   0, 0
        .word   0
text:   move.w  #1,-(sp)
        moveq   #-1,d0
        move.l  d0,-(sp)
        move.l  d0,-(sp)
        move.w  #5,-(sp)                | Setscreen
        trap    #14
        lea     12(sp),sp
        clr.w   -(sp)                   | Pterm0
        trap    #1
text_end:
        .long   0                       | nothing to relocate
