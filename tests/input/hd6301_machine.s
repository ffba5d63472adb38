| Talks to the low-level keyboard processor through the keyboard ACIA by polling: sends the
| reset command $80 $01 once the transmit register is empty, and stores every byte the
| keyboard sends from 0x2000 on, counting them in the long at 0x1FFC.
| link: 0x1000
        .globl  start
start:  lea     commands(pc),a0
        lea     0x2000.w,a1
        clr.l   0x1ffc.w
send:   move.b  (a0)+,d0
        cmp.b   #0xff,d0
        beq.s   listen
wait:   bsr.s   receive
        btst    #1,0xfffc00
        beq.s   wait
        move.b  d0,0xfffc02
        bra.s   send
listen: bsr.s   receive
        bra.s   listen

| One byte from the keyboard into the buffer, when one has arrived.
receive:
        btst    #0,0xfffc00
        beq.s   none
        move.b  0xfffc02,(a1)+
        addq.l  #1,0x1ffc.w
none:   rts

commands:
        .byte   0x80,0x01
        .byte   0xff
        .even

        .org    0x100
vbl:    rte
        .org    0x200
hbl:    rte
