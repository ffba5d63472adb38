| A GEMDOS program file: the 28-byte header, text, data and the relocation table. It creates
| C:\OUT.TXT, writes a text into it through pointers that only the relocation makes right,
| and ends with Pterm(42). Its three relocated longs are 4 and then 256 bytes apart (the
| table's 254-byte step).
hdr:    .word   0x601a
        .long   text_end - text
        .long   data_end - data
        .long   0x100                   | BSS
        .long   0                       | symbols
        .long   0, 0
        .word   0
text:   move.w  #0,-(sp)
        move.l  p_name(pc),-(sp)
        move.w  #0x3c,-(sp)             | Fcreate
        trap    #1
        addq.l  #8,sp
        move.w  d0,d7
        move.l  p_msg(pc),-(sp)
        move.l  #msg_end - msg,-(sp)
        move.w  d7,-(sp)
        move.w  #0x40,-(sp)             | Fwrite
        trap    #1
        lea     12(sp),sp
        move.w  d7,-(sp)
        move.w  #0x3e,-(sp)             | Fclose
        trap    #1
        addq.l  #4,sp
        move.w  #42,-(sp)
        move.w  #0x4c,-(sp)             | Pterm
        trap    #1
text_end:
data:
p_name: .long   name - text
p_msg:  .long   msg - text
        .space  252
p_far:  .long   far - text
name:   .asciz  "C:\\OUT.TXT"
msg:    .ascii  "written by a program"
msg_end:
        .even
far:    .long   0x12345678
data_end:
        .long   p_name - text
        .byte   p_msg - p_name, 1, p_far - p_msg - 254, 0
