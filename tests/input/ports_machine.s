| Talks through the three ST ports by polling, as a terminal program would: sends "M" through
| the MIDI ACIA, "S" through the MFP's USART (timer D at 9600 baud) and "P" through PSG port B
| with a strobe on port A bit 5; once BUSY shows the printer took it, turns port B to input.
| Then it stores every byte received: MIDI from 0x2000, serial from 0x2100, parallel (read
| while BUSY is high) from 0x2200, counting them in the longs at 0x1FF0, 0x1FF4 and 0x1FF8.
| link: 0x1000
        .globl  start
start:  bra     main

        .org    0x100
vbl:    rte
        .org    0x200
hbl:    rte

        .org    0x300
main:   clr.l   0x1ff0.w
        clr.l   0x1ff4.w
        clr.l   0x1ff8.w
        move.b  #3,0xfffc04             | MIDI ACIA master reset
        move.b  #0x15,0xfffc04          | divide by 16, 8 bits, 1 stop bit, no interrupts
        clr.b   0xfffa1d                | timers C and D stopped
        move.b  #2,0xfffa25             | timer D data 2
        move.b  #1,0xfffa1d             | timer D prescale 4
        move.b  #0x88,0xfffa29          | divide by 16, 8 bits, 1 stop bit, no parity
        move.b  #1,0xfffa2b             | receiver on
        move.b  #1,0xfffa2d             | transmitter on
        move.b  #7,0xff8800             | both PSG ports output
        move.b  #0xc0,0xff8802
        bsr     strobe_high

midi:   btst    #1,0xfffc04
        beq.s   midi
        move.b  #'M',0xfffc06
serial: btst    #7,0xfffa2d
        beq.s   serial
        move.b  #'S',0xfffa2f
        move.b  #15,0xff8800
        move.b  #'P',0xff8802
        bsr     strobe_low
        bsr     strobe_high
taken:  btst    #0,0xfffa01             | BUSY: the byte is still on its way
        bne.s   taken
        move.b  #7,0xff8800             | port B input
        move.b  #0x40,0xff8802

        lea     0x2000.w,a1
        lea     0x2100.w,a2
        lea     0x2200.w,a3
listen: btst    #0,0xfffc04
        beq.s   no_midi
        move.b  0xfffc06,(a1)+
        addq.l  #1,0x1ff0.w
no_midi:
        btst    #7,0xfffa2b
        beq.s   no_serial
        move.b  0xfffa2f,(a2)+
        addq.l  #1,0x1ff4.w
no_serial:
        btst    #0,0xfffa01             | BUSY with port B input: a byte waits
        beq.s   listen
        move.b  #15,0xff8800
        move.b  0xff8800,(a3)+
        addq.l  #1,0x1ff8.w
        bra.s   listen

strobe_high:
        move.b  #14,0xff8800
        move.b  0xff8800,d0
        or.b    #0x20,d0
        move.b  d0,0xff8802
        rts
strobe_low:
        move.b  #14,0xff8800
        move.b  0xff8800,d0
        and.b   #0xdf,d0
        move.b  d0,0xff8802
        rts
