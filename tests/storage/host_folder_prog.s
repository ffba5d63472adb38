| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative) that
| tries the names a test puts in C's root, then lists C:\*.* with folders. Each try keeps D0s
| in a 16-byte row at RES: the open (or create), the read or write, and for a read the 4
| bytes read. RES+LISTING gets 1 when the tries are done; the listing starts once the test
| makes RES+GO non-zero. Then RES+COUNT gets the entries returned (at most
| 20000, so that a listing that never ends still stops), the D0 that ended it and Fsfirst's
| D0. The first 64 entries go to RES+NAMES, 20 bytes each: the 14-byte name, the attribute
| byte, a spare byte and the size. RES+DONE gets 0xd0e0d0e0 last; then Pterm0.
        .equ    RES, 0x60000
        .equ    GO, 0x74
        .equ    LISTING, 0x78
        .equ    DONE, 0x7c
        .equ    COUNT, 0x80
        .equ    ENDED, 0x84
        .equ    FIRST, 0x88
        .equ    DTA, 0xc0
        .equ    NAMES, 0x100
        .equ    MAX_ENTRIES, 20000

hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table

| OPEN (Fopen 0x3d, or Fcreate 0x3c) of NAME with the mode or attribute MODE, its D0 to ROW;
| then IO (Fread 0x3f or Fwrite 0x40) of 4 bytes at BUF with its D0 at ROW+4, and Fclose.
        .macro  try open, mode, name, row, io, buf
        move.l  #-1,RES+\row+4
        move.w  #\mode,-(sp)
        pea     \name(pc)
        move.w  #\open,-(sp)
        trap    #1
        addq.l  #8,sp
        move.l  d0,RES+\row
        bmi.s   1f
        move.l  d0,d7
        pea     \buf
        move.l  #4,-(sp)
        move.w  d7,-(sp)
        move.w  #\io,-(sp)
        trap    #1
        lea     12(sp),sp
        move.l  d0,RES+\row+4
        bsr.w   close
1:
        .endm
        .macro  open_read name, mode, row
        try     0x3d, \mode, \name, \row, 0x3f, RES+\row+8
        .endm
        .macro  open_write open, mode, name, row
        try     \open, \mode, \name, \row, 0x40, bytes(pc)
        .endm

text:   open_read  n_fifo, 0, 0x00
        open_read  n_zero, 0, 0x10
        open_write 0x3c, 0, n_null, 0x20
        open_write 0x3d, 1, n_null, 0x30
        open_read  n_abc, 0, 0x40
        open_write 0x3c, 0, n_fifo, 0x50
        open_read  n_wild, 0, 0x60

        move.l  #1,RES+LISTING
wait:   tst.l   RES+GO
        beq.s   wait
        pea     RES+DTA
        move.w  #0x1a,-(sp)             | Fsetdta
        trap    #1
        addq.l  #6,sp
        move.w  #0x10,-(sp)
        pea     n_all(pc)
        move.w  #0x4e,-(sp)             | Fsfirst
        trap    #1
        addq.l  #8,sp
        move.l  d0,RES+FIRST
        moveq   #0,d6
        lea     RES+NAMES,a4
entry:  tst.l   d0
        bmi.s   ended
        addq.l  #1,d6
        cmp.l   #64,d6
        bhi.s   more
        lea     RES+DTA+30,a0
        moveq   #13,d1
name:   move.b  (a0)+,(a4)+
        dbra    d1,name
        move.b  RES+DTA+21,(a4)+
        addq.l  #1,a4
        move.l  RES+DTA+26,(a4)+
more:   cmp.l   #MAX_ENTRIES,d6
        bhs.s   ended
        move.w  #0x4f,-(sp)             | Fsnext
        trap    #1
        addq.l  #2,sp
        bra.s   entry
ended:  move.l  d6,RES+COUNT
        move.l  d0,RES+ENDED
        move.l  #0xd0e0d0e0,RES+DONE
        clr.w   -(sp)                   | Pterm0
        trap    #1

close:  move.w  d7,-(sp)
        move.w  #0x3e,-(sp)             | Fclose
        trap    #1
        addq.l  #4,sp
        rts

n_fifo: .asciz  "C:\\FIFO"
n_zero: .asciz  "C:\\ZERO"
n_null: .asciz  "C:\\NULL"
n_abc:  .asciz  "C:\\ABC.TXT"
n_wild: .asciz  "C:\\*.DAT"
n_all:  .asciz  "C:\\*.*"
bytes:  .ascii  "ST!\n"
        .even
text_end:
