| link: 0x10000
| A user-mode program on the TOS stand-in that starts C:\CTRLC.PRG with Pexec 0 and keeps the
| D0 it returns with at 0x20000.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc

start:  move.l  #0x30000,a0
        move.l  a0,usp
        andi.w  #0xdfff,sr
        pea     empty
        pea     empty
        pea     name
        move.w  #0,-(sp)
        move.w  #0x4b,-(sp)
        trap    #1
        lea     16(sp),sp
        move.l  d0,RESULTS
        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

empty:  .byte   0, 0
name:   .asciz  "C:\\CTRLC.PRG"
