| Logs everything the keyboard processor sends, by polling the keyboard ACIA: from 0x2000 on,
| per byte one word with the frame it arrived in (the low word of the VBL count at 0x200) and
| one word with the byte; the number of bytes in the long at 0x1FFC.
| link: 0x1000
        .globl  start
start:  lea     0x2000.w,a1
        clr.l   0x1ffc.w
loop:   btst    #0,0xfffc00
        beq.s   loop
        move.w  0x202.w,(a1)+
        moveq   #0,d0
        move.b  0xfffc02,d0
        move.w  d0,(a1)+
        addq.l  #1,0x1ffc.w
        bra.s   loop

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte
        .org    0x200
hbl:    rte
