| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative). It
| writes A:\FIRST.TXT, creates C:\READY, waits until the long at 0x70000 is non-zero (the test
| swaps the disk in drive A meanwhile), writes A:\SECOND.TXT at once and ends with Pterm(0).
| The first Fcreate of A:\SECOND.TXT leaves its handle or error at 0x70004; while Fcreate
| fails, the program waits a second and tries again, at most five times.
        .equ    GO, 0x70000
        .include "gemdos.inc"
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table
text:   lea     first(pc),a3
        bsr.s   write
        lea     ready(pc),a3
        bsr.s   write
        clr.l   GO
wait:   tst.l   GO
        beq.s   wait
        lea     second(pc),a3
        bsr.s   write
        move.l  d7,GO+4
        moveq   #4,d6
retry:  tst.l   d7
        bpl.s   done
        moveq   #49,d5
pause:  move.w  #37,-(sp)               | Vsync
        trap    #14
        addq.l  #2,sp
        dbra    d5,pause
        bsr.s   write
        dbra    d6,retry
done:   clr.w   -(sp)
        move.w  #0x4c,-(sp)             | Pterm
        trap    #1

kept:   .space  12                      | the D0 of the last write's calls

| write: Fcreate(a3), Fwrite of four bytes, Fclose; the handle or Fcreate's error in d7.
write:  lea     kept(pc),a5
        write_file text, #4
        rts

first:  .asciz  "A:\\FIRST.TXT"
ready:  .asciz  "C:\\READY"
second: .asciz  "A:\\SECOND.TXT"
        .even
text_end:
