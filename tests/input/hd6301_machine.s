| Talks to the low-level keyboard processor through the keyboard ACIA by polling: sends the
| reset command $80 $01 once the transmit register is empty, and stores every byte the
| keyboard sends from 0x2000 on, counting them in the long at 0x1FFC.
| link: 0x1000
        .include "ikbd_talk.inc"

commands:
        .byte   0x80,0x01
        .byte   0xff
        .even

        .org    0x100
vbl:    rte
        .org    0x200
hbl:    rte
