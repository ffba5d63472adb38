| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative). It
| sets bit 3 of conterm, so that Bconin gives the Kbshift state of each key in its top byte,
| creates C:\READY, reads three keys from the console through Bconin, writes their twelve
| bytes (shift state, scancode, 0, character each) to C:\KEYS.DAT and ends with Pterm(0).
        .include "gemdos.inc"
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table
text:   supexec conterm
        lea     ready(pc),a3
        moveq   #0,d5
        bsr.s   write
        lea     keys(pc),a4
        moveq   #2,d6
read:   move.w  #2,-(sp)                | the console
        move.w  #2,-(sp)                | Bconin
        trap    #13
        addq.l  #4,sp
        move.l  d0,(a4)+
        dbra    d6,read
        lea     out(pc),a3
        moveq   #12,d5
        bsr.s   write
        clr.w   -(sp)
        move.w  #0x4c,-(sp)             | Pterm
        trap    #1

conterm:
        bset    #3,0x484.w
        rts

kept:   .space  12                      | the D0 of the last write's calls
keys:   .space  12                      | the three Bconin results

| write: Fcreate(a3), Fwrite of d5 bytes from keys, Fclose.
write:  lea     kept(pc),a5
        write_file keys, d5
        rts

ready:  .asciz  "C:\\READY"
out:    .asciz  "C:\\KEYS.DAT"
        .even
text_end:
