| link: 0x10000
| A user-mode program on the TOS stand-in that writes one file on drive C while the test holds
| the host to a file-size limit of 100 bytes: 20 bytes (stored), 200 more (refused past the
| limit), then, once the test has lifted the limit and made GO non-zero, 4 more and the close.
| Every D0 goes in order from 0x20000; 0x1fffc gets 0xd0e0d0e0 when it is done.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc
        .equ    WAITING, 0x1fff8        | 1 while the program waits for GO to become non-zero
        .equ    GO, 0x1fff4

        .include "gemdos.inc"

start:  user_mode_start
        clr.w   -(sp)
        pea     n_kept
        gemdos  0x3c, 6                 | Fcreate
        move.l  d0,d7
        lea     text_a,a3
        moveq   #20,d5
        bsr.s   write
        lea     text_b,a3
        move.l  #200,d5
        bsr.s   write
        move.l  #1,WAITING
wait:   tst.l   GO
        beq.s   wait
        lea     text_c,a3
        moveq   #4,d5
        bsr.s   write
        move.w  d7,-(sp)
        gemdos  0x3e, 2                 | Fclose

        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

| Fwrite of D5 bytes from A3 to the handle in D7.
write:  move.l  a3,-(sp)
        move.l  d5,-(sp)
        move.w  d7,-(sp)
        gemdos  0x40, 10
        rts

n_kept: .asciz  "C:\\KEPT.DAT"
text_c: .ascii  "CCCC"
text_a: .rept   20
        .byte   0x41
        .endr
text_b: .rept   200
        .byte   0x42
        .endr
        .even
