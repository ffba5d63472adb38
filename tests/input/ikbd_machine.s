| Talks to the keyboard processor through the keyboard ACIA as TOS does, by polling: sends
| each command byte of "commands" once the transmit register is empty, and stores every
| byte the keyboard sends from 0x2000 on, counting them in the long at 0x1FFC.
| link: 0x1000
        .include "ikbd_talk.inc"

| Button action, its status; keycode mouse, its status; relative mouse; clock set and read;
| three bytes loaded at 0x80 and two read back from 0x81; reset.
commands:
        .byte   0x07,0x05,0x87
        .byte   0x0a,0x04,0x02,0x88
        .byte   0x08
        .byte   0x1b,0x26,0x12,0x31,0x23,0x59,0x58,0x1c
        .byte   0x20,0x00,0x80,0x03,0xaa,0xbb,0xcc
        .byte   0x21,0x00,0x81
        .byte   0x80,0x01
        .byte   0xff
        .even

        .org    0x100
vbl:    rte
        .org    0x200
hbl:    rte
