| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative). It
| writes A:\FIRST.TXT, creates C:\READY, waits until the long at 0x70000 is non-zero (the test
| swaps the disk in drive A meanwhile), writes A:\SECOND.TXT at once and ends with Pterm(0).
| The D0 of its calls are kept in the program.
        .equ    GO, 0x70000
        .include "gemdos.inc"
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table
text:   lea     kept(pc),a5
        lea     first(pc),a3
        bsr.s   write
        lea     ready(pc),a3
        bsr.s   write
        clr.l   GO
wait:   tst.l   GO
        beq.s   wait
        lea     second(pc),a3
        bsr.s   write
        clr.w   -(sp)
        move.w  #0x4c,-(sp)             | Pterm
        trap    #1

kept:   .space  36                      | the D0 of every call

| write: Fcreate(a3), Fwrite of four bytes, Fclose.
write:  clr.w   -(sp)
        move.l  a3,-(sp)
        gemdos  0x3c, 6
        move.l  d0,d7
        pea     text(pc)
        move.l  #4,-(sp)
        move.w  d7,-(sp)
        gemdos  0x40, 10
        move.w  d7,-(sp)
        gemdos  0x3e, 2
        rts

first:  .asciz  "A:\\FIRST.TXT"
ready:  .asciz  "C:\\READY"
second: .asciz  "A:\\SECOND.TXT"
        .even
text_end:
