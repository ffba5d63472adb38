| link: 0x10000
| A user-mode program on the TOS stand-in with host folders as drives C and D. It makes GEMDOS
| calls through TRAP #1, good ones and bad ones, and keeps every D0 in order from 0x20000; the
| test compares them and the host folders. 0x1fffc gets 0xd0e0d0e0 when it is done.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc
        .equ    PATHBUF, 0x22000
        .equ    DATIMEBUF, 0x22100
        .equ    READBUF, 0x22200
        .equ    DFREEBUF, 0x22300
        .equ    DTA, 0x22400
        .equ    DTA_COPY, 0x22480
        .equ    LIST_FILES, 0x23000     | 15 bytes an entry: attribute, then the 14-byte name
        .equ    LIST_ALL, 0x23400
        .equ    LIST_LABEL, 0x23800

        .include "gemdos.inc"
        .macro  call_w fn, w
        move.w  #\w,-(sp)
        gemdos  \fn, 2
        .endm
        .macro  call_l fn, l
        pea     \l
        gemdos  \fn, 4
        .endm
        .macro  call_lw fn, l, w
        move.w  #\w,-(sp)
        pea     \l
        gemdos  \fn, 6
        .endm
        .macro  fopen name, mode
        call_lw 0x3d, \name, \mode
        .endm
        .macro  fcreate name, attr
        call_lw 0x3c, \name, \attr
        .endm
        .macro  fclose
        move.w  d7,-(sp)
        gemdos  0x3e, 2
        .endm
        .macro  fwrite count, buffer
        pea     \buffer
        move.l  #\count,-(sp)
        move.w  d7,-(sp)
        gemdos  0x40, 10
        .endm
        .macro  fseek offset, mode
        move.w  #\mode,-(sp)
        move.w  d7,-(sp)
        move.l  #\offset,-(sp)
        gemdos  0x42, 8
        .endm
        .macro  fdatime buffer, flag
        move.w  #\flag,-(sp)
        move.w  d7,-(sp)
        pea     \buffer
        gemdos  0x57, 8
        .endm
        .macro  fattrib name, flag, attr
        move.w  #\attr,-(sp)
        move.w  #\flag,-(sp)
        pea     \name
        gemdos  0x43, 8
        .endm
        .macro  frename old, new
        pea     \new
        pea     \old
        clr.w   -(sp)
        gemdos  0x56, 10
        .endm
        .macro  handle                  | the last D0 is the handle to use
        move.l  d0,d7
        .endm
        .macro  list pattern, mask, out
        lea     \pattern,a3
        move.w  #\mask,d6
        lea     \out,a4
        bsr     list_files
        .endm

start:  user_mode_start

        gemdos  0x19, 0                 | Dgetdrv
        call_w  0x0e, 3                 | Dsetdrv(D)
        gemdos  0x19, 0
        call_w  0x0e, 2
        call_l  0x39, n_sub             | Dcreate
        call_l  0x39, n_sub
        call_l  0x3b, n_rel_sub         | Dsetpath
        call_l  0x3b, n_nope
        move.w  #0,-(sp)                | Dgetpath(buffer, current drive)
        pea     PATHBUF
        gemdos  0x47, 6

        fcreate n_data_rel, 0
        handle
        fwrite  10, digits
        fseek   3, 0
        fseek   2, 1
        fseek   -1, 2
        fseek   0, 2
        fseek   1, 2
        fseek   0, 3
        fdatime datime_in, 1
        fdatime DATIMEBUF, 0
        fclose

        fopen   n_data, 0
        handle
        pea     READBUF                 | Fread(handle, 100, buffer)
        move.l  #100,-(sp)
        move.w  d7,-(sp)
        gemdos  0x3f, 10
        fdatime DATIMEBUF+4, 0
        fclose

        fattrib n_data, 1, 1
        fattrib n_data, 0, 0
        fopen   n_data, 2
        fopen   n_data, 0
        handle
        fwrite  1, digits
        fclose
        fcreate n_data, 0
        call_l  0x41, n_data            | Fdelete
        frename n_data, n_new
        frename n_new, n_d_x
        frename n_a, n_b
        fattrib n_new, 1, 0
        call_l  0x41, n_new
        fopen   n_sub, 0
        fopen   n_missing, 0
        fcreate n_label, 8
        call_l  0x3b, n_root
        call_l  0x3a, n_sub             | Ddelete
        call_l  0x3a, n_sub
        call_l  0x39, n_folder

        list    n_all, 0, LIST_FILES
        list    n_all, 0x10, LIST_ALL
        list    n_all, 0x08, LIST_LABEL

        move.w  #0,-(sp)                | Dfree(buffer, current drive)
        pea     DFREEBUF
        gemdos  0x36, 6
        move.w  #4,-(sp)                | D:
        pea     DFREEBUF+16
        gemdos  0x36, 6
        move.w  #27,-(sp)               | no such drive
        pea     DFREEBUF+32
        gemdos  0x36, 6

        fcreate n_con, 0
        handle
        move.w  d7,-(sp)                | Fforce(1, handle)
        move.w  #1,-(sp)
        gemdos  0x46, 4
        call_l  0x09, hello             | Cconws
        move.w  #50,-(sp)               | Fforce(1, 50)
        move.w  #1,-(sp)
        gemdos  0x46, 4
        move.w  d7,-(sp)                | Fforce(9, handle)
        move.w  #9,-(sp)
        gemdos  0x46, 4
        call_w  0x3e, 1                 | Fclose(1) closes the forced file
        fwrite  1, digits

        fopen   n_up2, 0
        fopen   n_up_rel, 0
        fopen   n_slash_up, 0
        fopen   n_slash_etc, 0
        fopen   n_digit_drive, 0
        fopen   n_bracket_drive, 0
        call_w  0x0e, 200
        fopen   n_x, 0
        gemdos  0x19, 0
        call_w  0x0e, 2
        fopen   n_long, 0
        fcreate n_control, 0
        handle
        fclose
        fopen   n_linkfile, 0
        fopen   n_through_link, 0
        fcreate n_dangle, 0
        call_l  0x41, n_linkfile
        frename n_a, n_dangle
        fattrib n_linkfile, 1, 1
        call_l  0x39, n_link_newdir
        list    n_link_all, 0x10, LIST_LABEL+0x100

        lea     DTA,a3                  | a search in progress, its DTA copied elsewhere
        bsr     set_dta
        move.w  #0x10,-(sp)
        pea     n_all
        gemdos  0x4e, 6                 | Fsfirst
        lea     DTA,a0
        lea     DTA_COPY,a1
        moveq   #43,d1
1:      move.b  (a0)+,(a1)+
        dbra    d1,1b
        lea     DTA_COPY,a3
        bsr     set_dta
        gemdos  0x4f, 0                 | Fsnext on the copy
        lea     DTA,a3
        bsr     set_dta
        gemdos  0x4f, 0                 | Fsnext on the original

        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

| Fsetdta, then Fsfirst(a3, d6) and Fsnext until an error, each entry's attribute and name
| copied to (a4); keeps the last D0 and the number of entries.
list_files:
        pea     DTA
        move.w  #0x1a,-(sp)
        trap    #1
        addq.l  #6,sp
        move.w  d6,-(sp)
        move.l  a3,-(sp)
        move.w  #0x4e,-(sp)
        trap    #1
        addq.l  #8,sp
        moveq   #0,d5
1:      tst.l   d0
        bne.s   3f
        cmp.l   #30,d5
        bge.s   3f
        move.b  DTA+21,(a4)+
        lea     DTA+30,a0
        moveq   #13,d1
2:      move.b  (a0)+,(a4)+
        dbra    d1,2b
        addq.l  #1,d5
        move.w  #0x4f,-(sp)
        trap    #1
        addq.l  #2,sp
        bra.s   1b
3:      keep
        move.l  d5,(a5)+
        rts

| Fsetdta(a3); it answers nothing.
set_dta:
        move.l  a3,-(sp)
        move.w  #0x1a,-(sp)
        trap    #1
        addq.l  #6,sp
        rts

datime_in:
        .word   0x1234, 0x5678
digits: .ascii  "0123456789"
hello:  .asciz  "hello, file"
n_sub:  .asciz  "C:\\SUB"
n_rel_sub:
        .asciz  "\\SUB"
n_nope: .asciz  "\\NOPE"
n_data_rel:
        .asciz  "data.txt"
n_data: .asciz  "C:\\SUB\\DATA.TXT"
n_new:  .asciz  "\\SUB\\NEW.TXT"
n_d_x:  .asciz  "D:\\X.TXT"
n_a:    .asciz  "C:\\A.TXT"
n_b:    .asciz  "C:\\B.DAT"
n_missing:
        .asciz  "C:\\MISSING"
n_label:
        .asciz  "C:\\LABEL"
n_root: .asciz  "\\"
n_folder:
        .asciz  "C:\\FOLDER"
n_all:  .asciz  "C:\\*.*"
n_con:  .asciz  "C:\\CON.TXT"
n_up2:  .asciz  "C:\\..\\..\\X"
n_up_rel:
        .asciz  "..\\X"
n_slash_up:
        .asciz  "C:\\A/../../X"
n_slash_etc:
        .asciz  "C:/ETC"
n_digit_drive:
        .asciz  "1:\\X"
n_bracket_drive:
        .asciz  "[:\\X"
n_x:    .asciz  "X"
n_long: .ascii  "C:\\"
        .rept   300
        .ascii  "A"
        .endr
        .byte   0
n_control:
        .asciz  "C:\\\001\037"
n_linkfile:
        .asciz  "C:\\LINKFILE"
n_through_link:
        .asciz  "C:\\LINKOUT\\SECRET.TXT"
n_dangle:
        .asciz  "C:\\DANGLE"
n_link_newdir:
        .asciz  "C:\\LINKOUT\\NEWDIR"
n_link_all:
        .asciz  "C:\\LINKOUT\\*.*"
