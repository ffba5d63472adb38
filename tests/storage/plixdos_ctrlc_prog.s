| A GEMDOS program file without relocation: it reads a line with Cconrs, stores its status
| register at 0x24500 once the call returns, and ends with Pterm(7).
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   0
text:   pea     line(pc)
        move.w  #0x0a,-(sp)             | Cconrs
        trap    #1
        addq.l  #6,sp
        move.w  sr,0x24500
        move.w  #7,-(sp)
        move.w  #0x4c,-(sp)             | Pterm
        trap    #1
line:   .byte   20, 0
        .space  22
text_end:
        .long   0
