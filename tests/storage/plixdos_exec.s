| link: 0x10000
| A user-mode program on the TOS stand-in that starts programs from drive C: Pexec 0 of a good
| program, then of files that are not programs or do not fit, and Pexec 3 of a short file and
| of the good program. Every D0 goes in order to 0x20000; after the short file's Pexec 3 the
| first 32 bytes of its text are copied to 0x24000.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc
        .equ    SHORT_TEXT, 0x24000

        .macro  pexec mode, name
        pea     env
        pea     cmd
        pea     \name
        move.w  #\mode,-(sp)
        move.w  #0x4b,-(sp)
        trap    #1
        lea     16(sp),sp
        move.l  d0,(a5)+
        .endm

start:  move.l  #0x30000,a0
        move.l  a0,usp
        andi.w  #0xdfff,sr
        lea     RESULTS,a5
        pexec   0, n_prog
        pexec   0, n_bad
        pexec   0, n_huge
        pexec   0, n_wrap
        pexec   0, n_none
        pexec   3, n_short
        move.l  d0,a0
        lea     256(a0),a0
        lea     SHORT_TEXT,a1
        moveq   #31,d1
1:      move.b  (a0)+,(a1)+
        dbra    d1,1b
        pexec   3, n_prog
        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

cmd:    .byte   0, 0
env:    .byte   0, 0
n_prog: .asciz  "C:\\PROG.PRG"
n_bad:  .asciz  "C:\\BAD.PRG"
n_huge: .asciz  "C:\\HUGE.PRG"
n_wrap: .asciz  "C:\\WRAP.PRG"
n_none: .asciz  "C:\\NONE.PRG"
n_short:
        .asciz  "C:\\SHORT.PRG"
