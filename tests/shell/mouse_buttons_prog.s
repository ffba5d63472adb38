| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative). It
| takes TOS's mouse vector (Kbdvbase) and logs, one byte each, the button bits of every mouse
| packet whose buttons differ from the last one's (bit 1 left, bit 0 right); it creates
| C:\READY, then rewrites C:\CLICKS.DAT with the whole log whenever it grows. It never ends.
        .include "gemdos.inc"
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table
text:   supexec install
        lea     ready(pc),a3
        moveq   #0,d5
        bsr.s   write
        moveq   #0,d6                   | entries in the file
wait:   moveq   #0,d5
        move.w  count(pc),d5
        cmp.w   d6,d5
        beq.s   wait
        move.w  d5,d6
        lea     out(pc),a3
        bsr.s   write
        bra.s   wait

install:
        move.w  #34,-(sp)               | Kbdvbase
        trap    #14
        addq.l  #2,sp
        move.l  d0,a0
        lea     mouse(pc),a1
        move.l  a1,16(a0)               | mousevec
        rts

| The packet at a0: header 0xF8 | buttons, then the motion.
mouse:  movem.l d0-d1/a1,-(sp)
        moveq   #3,d0
        and.b   (a0),d0
        lea     last(pc),a1
        cmp.b   (a1),d0
        beq.s   1f
        move.b  d0,(a1)
        move.w  count(pc),d1
        cmpi.w  #64,d1
        bhs.s   1f
        lea     log(pc),a1
        move.b  d0,(a1,d1.w)
        lea     count(pc),a1
        addq.w  #1,(a1)
1:      movem.l (sp)+,d0-d1/a1
        rts

| write: Fcreate(a3), Fwrite of d5 bytes from log, Fclose.
write:  lea     kept(pc),a5
        write_file log, d5
        rts

last:   .byte   0
        .even
count:  .word   0
kept:   .space  12                      | the D0 of the last write's calls
log:    .space  64
ready:  .asciz  "C:\\READY"
out:    .asciz  "C:\\CLICKS.DAT"
        .even
text_end:
