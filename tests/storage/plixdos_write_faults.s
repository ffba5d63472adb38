| link: 0x10000
| A user-mode program on the TOS stand-in that writes to drive C while the test holds the host
| to a file-size limit: Fwrite of more bytes than may be stored, then a file whose last bytes
| the test leaves in the host's buffer while the program waits, then closes. Every D0 goes in
| order from 0x20000; 0x1fffc gets 0xd0e0d0e0 when it is done.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc
        .equ    WAITING, 0x1fff8        | 1 while the program waits for GO to become non-zero
        .equ    GO, 0x1fff4

        .include "gemdos.inc"
        .macro  fcreate name
        clr.w   -(sp)
        pea     \name
        gemdos  0x3c, 6
        move.l  d0,d7
        .endm
        .macro  fwrite count
        pea     text
        move.l  #\count,-(sp)
        move.w  d7,-(sp)
        gemdos  0x40, 10
        .endm
        .macro  fclose
        move.w  d7,-(sp)
        gemdos  0x3e, 2
        .endm

start:  user_mode_start

        fcreate n_big
        fwrite  200                     | more than the limit: nothing may claim success
        fclose

        fcreate n_tail
        fwrite  20                      | below the limit: stored
        move.l  #1,WAITING
wait:   tst.l   GO
        beq.s   wait
        fclose                          | the bytes the test buffered cannot be written

        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

n_big:  .asciz  "C:\\BIG.DAT"
n_tail: .asciz  "C:\\TAIL.DAT"
        .even
text:   .rept   200
        .byte   0x41
        .endr
