| link: 0x10000
| A user-mode program on the TOS stand-in that reads two files an archive was unpacked to on
| drive C: C:\GAME\GAME.PRG and C:\GAME\DATA\LEVEL.DAT. Every D0 is kept from 0x20000, the
| bytes read go to 0x22000 and 0x22100; 0x1fffc gets 0xd0e0d0e0 when it is done.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc

        .include "gemdos.inc"

| Fopen NAME for reading, Fread up to 64 bytes into BUFFER, Fclose.
        .macro  read_file name, buffer
        clr.w   -(sp)
        pea     \name
        gemdos  0x3d, 6
        move.l  d0,d7
        pea     \buffer
        move.l  #64,-(sp)
        move.w  d7,-(sp)
        gemdos  0x3f, 10
        move.w  d7,-(sp)
        gemdos  0x3e, 2
        .endm

start:  user_mode_start
        read_file n_prg, 0x22000
        read_file n_level, 0x22100
        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

n_prg:  .asciz  "C:\\GAME\\GAME.PRG"
n_level:
        .asciz  "C:\\GAME\\DATA\\LEVEL.DAT"
        .even
