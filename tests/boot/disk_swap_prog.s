| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative). It
| writes A:\FIRST.TXT, creates C:\READY, waits until the long at 0x70000 is non-zero or C:\GO
| exists (the test swaps the disk in drive A meanwhile), writes A:\SECOND.TXT at once, creates
| C:\DONE once that is written and ends with Pterm(0). The first Fcreate of A:\SECOND.TXT
| leaves its handle or error at 0x70004; while Fcreate fails, the program waits a second and
| tries again, at most five times.
        .equ    GO, 0x70000
        .include "gemdos.inc"
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table
text:   lea     first(pc),a3
        bsr.w   write
        lea     ready(pc),a3
        bsr.w   write
        clr.l   GO
wait:   tst.l   GO
        bne.s   go_on
        move.w  #37,-(sp)               | Vsync: the host file is looked for once a frame
        trap    #14
        addq.l  #2,sp
        lea     kept(pc),a5
        clr.w   -(sp)
        pea     go(pc)
        gemdos  0x3d, 6                 | Fopen
        tst.l   d0
        bmi.s   wait
        move.w  d0,-(sp)
        gemdos  0x3e, 2
go_on:
        lea     second(pc),a3
        bsr.w   write
        move.l  d7,GO+4
        moveq   #4,d6
retry:  tst.l   d7
        bpl.s   written
        moveq   #49,d5
pause:  move.w  #37,-(sp)               | Vsync
        trap    #14
        addq.l  #2,sp
        dbra    d5,pause
        bsr.w   write
        dbra    d6,retry
        bra.s   done
written: lea    donef(pc),a3
        bsr.w   write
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
go:     .asciz  "C:\\GO"
second: .asciz  "A:\\SECOND.TXT"
donef:  .asciz  "C:\\DONE"
        .even
text_end:
