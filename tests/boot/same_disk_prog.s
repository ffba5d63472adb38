| A GEMDOS program file for the AUTO folder of drive C (no relocations: all pc-relative). It
| writes A:\ONE.TXT, B:\TWO.TXT and A:\THREE.TXT, four bytes each, then creates C:\DONE and
| ends with Pterm(0). The D0 of every call (Fcreate, Fwrite, Fclose per file) is kept from
| 0x70000 on.
        .include "gemdos.inc"
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   1                       | no relocation table
text:   lea     0x70000,a5
        lea     one(pc),a3
        write_file one_text, #4
        lea     two(pc),a3
        write_file two_text, #4
        lea     three(pc),a3
        write_file three_text, #4
        lea     done(pc),a3
        write_file one_text, #4
        clr.w   -(sp)
        move.w  #0x4c,-(sp)             | Pterm
        trap    #1

one:    .asciz  "A:\\ONE.TXT"
two:    .asciz  "B:\\TWO.TXT"
three:  .asciz  "A:\\THREE.TXT"
done:   .asciz  "C:\\DONE"
one_text:   .ascii "one!"
two_text:   .ascii "two!"
three_text: .ascii "3333"
        .even
text_end:
