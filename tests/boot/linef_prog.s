| A GEMDOS program for the AUTO folder that never ends: it sets its own line-F handler
| (Setexc 11) and then takes line-F exceptions in a loop. The handler counts them in D7 and
| returns past the opcode; the loop counts its rounds in D6. D5 holds "LINF" while it runs.
hdr:    .word   0x601a
        .long   text_end - text
        .long   0, 0, 0, 0, 0
        .word   0
text:   moveq   #0,d6
        moveq   #0,d7
        pea     handler(pc)
        move.w  #11,-(sp)               | line-F vector
        move.w  #5,-(sp)                | Setexc
        trap    #13
        addq.l  #8,sp
        move.l  #0x4c494e46,d5
loop:   .word   0xf123                  | any line-F opcode
        addq.l  #1,d6
        bra.s   loop
handler:
        addq.l  #1,d7
        addq.l  #2,2(sp)                | the frame's PC is the opcode's own
        rte
text_end:
        .long   0                       | no relocation
