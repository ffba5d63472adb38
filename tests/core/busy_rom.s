| A ROM that keeps every part of an STE busy at once and records what it sees in RAM: the
| four MFP timers (A delay, B counting lines, C and D delay), the HBL and VBL, the keyboard
| (an interrogation every 16 VBLs, answers kept in a ring), a disk read after another from
| drive A through the DMA chip, a blit after another (XOR over a 25 KB block, the bus shared
| with the CPU) and looping DMA sound.
|
| RAM: 0x700 VBLs, 0x704 HBLs, 0x708-0x714 timers A-D, 0x718 keyboard interrupts, 0x71C
| sectors read, 0x720 blits started, 0x724 main loop passes, 0x728 last controller status,
| 0x72F ring index, 0x730 timer A count at the VBL, 0x734 DMA sound counter at the VBL,
| 0x738 blit lines left at the VBL, 0x73C video counter at timer C, 0x740 timer D count at
| timer A, 0x800-0x8FF keyboard ring, 0x900-0xCFF a VBL log.
| link: 0xFC0000
        .include "floppy.inc"
        .include "vectors.inc"
        .include "rom_header.inc"
        .globl  start
        linked_rom_header

start:  move.w  #0x2700,sr
        lea     0x1000.w,sp
        lea     0x700.w,a0
        move.w  #255,d0
1:      clr.l   (a0)+
        dbra    d0,1b

        lea     vbl(pc),a0
        move.l  a0,0x70.w
        lea     hbl(pc),a0
        move.l  a0,0x68.w
        mfp_vectors

        move.b  #3,0xfffffc00.w     | keyboard ACIA: reset, then /64, 8N1, receive interrupt
        move.b  #0x96,0xfffffc00.w

        move.b  #0x40,0xfffffa17.w  | vectors from 0x100, automatic end of interrupt
        move.b  #200,0xfffffa1f.w
        move.b  #3,0xfffffa19.w     | timer A: delay, /16
        move.b  #20,0xfffffa21.w
        move.b  #8,0xfffffa1b.w     | timer B: counts lines
        move.b  #192,0xfffffa23.w
        move.b  #100,0xfffffa25.w
        move.b  #0x51,0xfffffa1d.w  | timer C /64, timer D /4
        move.b  #0x21,0xfffffa07.w
        move.b  #0x21,0xfffffa13.w
        move.b  #0x70,0xfffffa09.w  | timers C, D and the ACIAs
        move.b  #0x70,0xfffffa15.w

        lea     0x50000,a0          | a ramp for the sound to play
        move.w  #4095,d0
1:      move.b  d0,(a0)+
        dbra    d0,1b
        move.b  #0x05,0xffff8903.w  | DMA sound from 0x50000 to 0x51000, mono 50 kHz, looping
        move.b  #0x00,0xffff8905.w
        move.b  #0x00,0xffff8907.w
        move.b  #0x05,0xffff890f.w
        move.b  #0x10,0xffff8911.w
        move.b  #0x00,0xffff8913.w
        move.b  #0x83,0xffff8921.w
        move.b  #3,0xffff8901.w

        select_drive_a
        move.w  #0x086,0xffff8606.w | seek to cylinder 0; the reads follow as each ends
        move.w  #0,0xffff8604.w
        move.w  #0x080,0xffff8606.w
        move.w  #0x10,0xffff8604.w

        move.w  #0x2100,sr          | the HBL and everything above it
main:   addq.l  #1,0x724.w
        btst    #7,0xffff8a3c.w
        bne.s   1f
        bsr.s   start_blit
1:      btst    #5,0xfffffa01.w     | the controller's interrupt line, low when done
        bne.s   main
        bsr.s   next_sector
        bra.s   main

| Reads the finished command's status (which clears the line) and reads the next sector, the
| count mod 9 plus 1, into one of 32 buffers from 0x30000.
next_sector:
        move.w  #0x080,0xffff8606.w
        move.w  0xffff8604.w,d0
        move.b  d0,0x728.w
        addq.l  #1,0x71c.w
        move.l  0x71c.w,d0
        and.l   #31,d0
        lsl.l   #8,d0
        add.l   d0,d0
        add.l   #0x30000,d0
        dma_address
        move.l  0x71c.w,d1
        divu    #9,d1
        swap    d1
        addq.w  #1,d1
        move.w  #0x190,0xffff8606.w
        move.w  #0x090,0xffff8606.w
        move.w  #1,0xffff8604.w
        move.w  #0x084,0xffff8606.w
        move.w  d1,0xffff8604.w
        move.w  #0x080,0xffff8606.w
        move.w  #0x80,0xffff8604.w
        rts

| XORs the sector buffers into 0x40000, 128 words by 100 lines, sharing the bus.
start_blit:
        lea     0xffff8a20.w,a0
        move.w  #2,(a0)+
        move.w  #2,(a0)+
        move.l  #0x30000,(a0)+
        move.w  #-1,(a0)+
        move.w  #-1,(a0)+
        move.w  #-1,(a0)+
        move.w  #2,(a0)+
        move.w  #2,(a0)+
        move.l  #0x40000,(a0)+
        move.w  #128,(a0)+
        move.w  #100,(a0)+
        move.b  #2,(a0)+            | source only
        move.b  #6,(a0)+            | XOR
        move.b  #0,0xffff8a3d.w
        move.b  #0x80,0xffff8a3c.w
        addq.l  #1,0x720.w
        rts

vbl:    movem.l d0-d1/a0,-(a7)
        addq.l  #1,0x700.w
        move.b  0xfffffa1f.w,0x730.w
        move.b  0xffff8909.w,0x735.w
        move.b  0xffff890b.w,0x736.w
        move.b  0xffff890d.w,0x737.w
        move.w  0xffff8a38.w,0x738.w
        move.l  0x700.w,d0          | the log: HBLs and timer D's count
        and.w   #0xff,d0
        lsl.w   #2,d0
        lea     0x900.w,a0
        move.w  0x706.w,(a0,d0.w)
        move.b  0xfffffa25.w,2(a0,d0.w)
        move.l  0x700.w,d0
        and.w   #15,d0
        bne.s   1f
        btst    #1,0xfffffc00.w     | room to send: interrogate the joysticks
        beq.s   1f
        move.b  #0x16,0xfffffc02.w
1:      movem.l (a7)+,d0-d1/a0
        rte

hbl:    addq.l  #1,0x704.w
        rte

timer_a:
        addq.l  #1,0x708.w
        move.b  0xfffffa25.w,0x740.w
        rte
timer_b:
        addq.l  #1,0x70c.w
        rte
timer_c:
        addq.l  #1,0x710.w
        move.b  0xffff8209.w,0x73c.w
        rte
timer_d:
        addq.l  #1,0x714.w
        rte

acia:   movem.l d0-d1/a0,-(a7)
        addq.l  #1,0x718.w
        move.b  0xfffffc00.w,d0
        btst    #0,d0
        beq.s   1f
        move.b  0xfffffc02.w,d0
        moveq   #0,d1
        move.b  0x72f.w,d1
        lea     0x800.w,a0
        move.b  d0,(a0,d1.w)
        addq.b  #1,0x72f.w
1:      movem.l (a7)+,d0-d1/a0
        rte
