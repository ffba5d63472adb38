| A ROM that walks the path TOS takes at power-on, then idles. It sizes both memory banks
| through the MMU (2 MB + 2 MB programmed, patterns written, folds looked for), probes past
| the MMU's reach for a bus error, sets up the MFP and both ACIAs, resets the keyboard
| processor and waits for its 0xF1, sets the video base and palette, and reads the boot
| sector of drive A into 0x2000 through the DMA chip and the WD1772. Each step leaves its
| result in RAM (see below) and as a box on screen: colour 1 passed, colour 2 failed; on a
| monochrome monitor solid passed, hatched failed. Boxes, left to right: memory, bus error,
| keyboard, sector read, bootable boot sector.
|
| Results: 0x700.l phystop, 0x704.b MMU configuration, 0x705.b bus error seen, 0x706.b last
| keyboard byte, 0x707.b controller status (0xFF: timed out), 0x708.w DMA status, 0x70A.w
| boot sector word sum, 0x70C.l 0x600DB007 once done, 0x710.l VBLs, 0x714.l screen base,
| 0x718.l boxes passed (bit n: box n), 0x71C.l controller interrupts taken.
| link: 0xFC0000
        .equ    PHYSTOP, 0x700
        .equ    MMUCONF, 0x704
        .equ    BUSERR,  0x705
        .equ    IKBDBYTE,0x706
        .equ    FDCSTAT, 0x707
        .equ    DMASTAT, 0x708
        .equ    BOOTSUM, 0x70A
        .equ    DONE,    0x70C
        .equ    VBLS,    0x710
        .equ    SCREEN,  0x714
        .equ    PASSED,  0x718
        .equ    FDCINTS, 0x71C
        .equ    BUFFER,  0x2000
        .equ    MFP,     0xfffffa01
        .equ    ACIA,    0xfffffc00

        .include "floppy.inc"
        .include "rom_header.inc"
        .globl  start
        linked_rom_header

start:  move.w  #0x2700,sr
        reset
        lea     0x1000.w,sp

| Memory: with 2 MB + 2 MB programmed, smaller chips fold offset 0x408 (512 KB and 128 KB)
| and 0x208 (128 KB only) onto offset 8. A bank without chips reads back all ones.
        move.b  #0x0a,0xffff8001.w
        suba.l  a0,a0
        bsr     size_bank
        move.l  d1,d6               | bank 0 bytes
        move.b  d2,d5
        lsl.b   #2,d5
        movea.l #0x200000,a0
        bsr     size_bank
        add.l   d1,d6
        or.b    d2,d5
        move.b  d5,0xffff8001.w
        lea     PHYSTOP.w,a0
        moveq   #7,d0
1:      clr.l   (a0)+
        dbra    d0,1b
        move.l  d6,PHYSTOP.w
        move.b  d5,MMUCONF.w
| The top long of RAM keeps what is written with the real configuration in place.
        movea.l d6,a0
        move.l  #0x5aa55aa5,-4(a0)
        cmp.l   #0x5aa55aa5,-4(a0)
        bne.s   1f
        cmp.l   #0x20000,d6
        blo.s   1f
        bset    #0,PASSED+3.w
1:

| Past the MMU's reach the glue answers with a bus error.
        move.l  #buserr,0x8.w
        move.l  sp,a6
        lea     2f,a5
        tst.w   0x500000
        bra.s   3f
2:      st      BUSERR.w
        bset    #1,PASSED+3.w
3:

| Vectors: VBL, the ACIAs (MFP channel 6), the controller (channel 7), the rest to a trap
| that stops.
        lea     0x0c.w,a0
        move.w  #60,d0
1:      move.l  #fault,(a0)+
        dbra    d0,1b
        move.l  #vbl,0x70.w
        move.l  #acia,0x118.w
        move.l  #fdc,0x11c.w

| MFP: everything off, vectors at 0x40 with software end of interrupt, the ACIA and
| controller lines enabled. The controller is polled on GPIP 5 as well, as TOS does.
        lea     MFP,a0
        moveq   #0,d0
        movep.l d0,0(a0)            | GPIP, AER, DDR, IERA
        movep.l d0,8(a0)            | IERB, IPRA, IPRB, ISRA
        movep.l d0,16(a0)           | ISRB, IMRA, IMRB, VR
        move.b  #0x48,22(a0)        | VR
        move.b  #0xc0,8(a0)         | IERB: controller, ACIA
        move.b  #0xc0,20(a0)        | IMRB

| ACIAs: master reset, then 8N1 at divide by 64; the keyboard one interrupts on receive.
        move.b  #0x03,ACIA.w
        move.b  #0x96,ACIA.w
        move.b  #0x03,ACIA+4.w
        move.b  #0x95,ACIA+4.w
        move.w  #0x2300,sr

| Keyboard processor reset: 0x80 0x01; it answers 0xF1 within a second.
        moveq   #0x80-256,d0
        bsr     ikbd_send
        moveq   #0x01,d0
        bsr     ikbd_send
        move.l  VBLS.w,d7
        add.l   #50,d7
1:      cmp.b   #0xf1,IKBDBYTE.w
        beq.s   2f
        cmp.l   VBLS.w,d7
        bhi.s   1b
        bra.s   3f
2:      bset    #2,PASSED+3.w
3:

| Video: the screen 32 KB below phystop, cleared; the palette; low resolution at 50 Hz on
| a colour monitor, high resolution on a monochrome one.
        move.l  d6,d0
        sub.l   #0x8000,d0
        move.l  d0,SCREEN.w
        lsr.l   #8,d0
        move.b  d0,0xffff8203.w
        lsr.w   #8,d0
        move.b  d0,0xffff8201.w
        movea.l SCREEN.w,a0
        move.w  #8000-1,d0
1:      clr.l   (a0)+
        dbra    d0,1b
        lea     palette,a0
        lea     0xffff8240.w,a1
        moveq   #15,d0
1:      move.w  (a0)+,(a1)+
        dbra    d0,1b
        move.b  #0x02,0xffff820a.w
        btst    #7,MFP.w
        beq.s   1f
        clr.b   0xffff8260.w
        bra.s   2f
1:      move.b  #0x02,0xffff8260.w
2:

| Boot sector: drive A, side 0 through the sound chip's port A; Restore; one sector from
| track 0, sector 1 into BUFFER.
        select_drive_a
        move.w  #0x080,0xffff8606.w
        move.w  #0x00,0xffff8604.w  | Restore, spin-up, 6 ms steps
        bsr     fdc_wait
        tst.l   d7
        bmi     5f
        move.l  #BUFFER,d0
        dma_address
        read_one_sector 1
        bsr     fdc_wait
        move.w  0xffff8606.w,DMASTAT.w
        tst.l   d7
        bmi.s   5f
        move.b  FDCSTAT.w,d0
        and.b   #0x1c,d0            | record not found, CRC error, lost data
        bne.s   4f
        btst    #0,DMASTAT+1.w      | DMA error is active low
        beq.s   4f
        bset    #3,PASSED+3.w
4:      lea     BUFFER,a0
        moveq   #0,d0
        move.w  #255,d1
1:      add.w   (a0)+,d0
        dbra    d1,1b
        move.w  d0,BOOTSUM.w
        btst    #3,PASSED+3.w
        beq.s   5f
        cmp.w   #0x1234,d0
        bne.s   5f
        bset    #4,PASSED+3.w
5:

| The result boxes, 32 x 32 pixels on line 84, one every 48 pixels from pixel 16.
        moveq   #0,d4               | box number
1:      bsr     draw_box
        addq.w  #1,d4
        cmp.w   #5,d4
        blo.s   1b
        move.l  #0x600db007,DONE.w
idle:   bra.s   idle

| Box d4 in its result colour. Low resolution: 8 bytes per 16 pixels, 160 per line; high
| resolution: 2 and 80.
draw_box:
        movea.l SCREEN.w,a0
        move.w  d4,d0
        mulu    #3,d0
        addq.w  #1,d0               | first group of 16 pixels
        move.l  PASSED.w,d3
        btst    d4,d3
        sne     d3                  | passed
        btst    #7,MFP.w
        beq.s   3f
        lsl.w   #3,d0
        adda.w  d0,a0
        adda.w  #84*160,a0
        moveq   #31,d1
1:      moveq   #1,d2
2:      tst.b   d3
        beq.s   4f
        move.l  #0xffff0000,(a0)+   | colour 1
        bra.s   5f
4:      move.l  #0x0000ffff,(a0)+   | colour 2
5:      clr.l   (a0)+
        dbra    d2,2b
        lea     160-16(a0),a0
        dbra    d1,1b
        rts
3:      add.w   d0,d0
        adda.w  d0,a0
        adda.w  #84*80,a0
        moveq   #31,d1
1:      move.w  #0xffff,d2
        tst.b   d3
        bne.s   2f
        move.w  #0xaaaa,d2
        btst    #0,d1
        beq.s   2f
        move.w  #0x5555,d2
2:      move.w  d2,(a0)
        move.w  d2,2(a0)
        lea     80(a0),a0
        dbra    d1,1b
        rts

| The bank at a0 with 2 MB programmed: d1 bytes fitted, d2 its configuration code.
size_bank:
        move.w  #0x1111,8(a0)
        move.w  #0x2222,0x408(a0)
        cmp.w   #0x1111,8(a0)
        bne.s   1f
        cmp.w   #0x2222,0x408(a0)
        bne.s   3f
        move.l  #0x200000,d1        | no fold: 2 MB
        moveq   #2,d2
        rts
1:      cmp.w   #0x2222,8(a0)
        bne.s   3f
        move.w  #0x1111,8(a0)
        move.w  #0x3333,0x208(a0)
        cmp.w   #0x3333,8(a0)
        beq.s   2f
        move.l  #0x80000,d1         | folds at 0x408 only: 512 KB
        moveq   #1,d2
        rts
2:      move.l  #0x20000,d1         | 128 KB
        moveq   #0,d2
        rts
3:      moveq   #0,d1               | no chips
        moveq   #3,d2
        rts

| Sends d0 to the keyboard processor once the ACIA's transmit register is empty.
ikbd_send:
        btst    #1,ACIA.w
        beq.s   ikbd_send
        move.b  d0,ACIA+2.w
        rts

| Waits for the controller's interrupt line (GPIP 5, active low) for at most 100 VBLs, then
| reads the status, which acknowledges it; d7 is 0. A timeout ends the command with Force
| Interrupt and returns d7 = -1.
fdc_wait:
        move.l  VBLS.w,d7
        add.l   #100,d7
1:      btst    #5,MFP.w
        beq.s   2f
        cmp.l   VBLS.w,d7
        bhi.s   1b
        move.w  #0x080,0xffff8606.w
        move.w  #0xd0,0xffff8604.w
        st      FDCSTAT.w
        moveq   #-1,d7
        rts
2:      move.w  #0x080,0xffff8606.w
        move.w  0xffff8604.w,d0
        move.b  d0,FDCSTAT.w
        moveq   #0,d7
        rts

buserr: move.l  a6,sp
        jmp     (a5)

vbl:    addq.l  #1,VBLS.w
        rte

acia:   move.l  d0,-(sp)
        move.b  ACIA.w,d0
        btst    #0,d0
        beq.s   1f
        move.b  ACIA+2.w,IKBDBYTE.w
1:      move.l  (sp)+,d0
        bclr    #6,MFP+16.w         | ISRB: end of interrupt
        rte

fdc:    addq.l  #1,FDCINTS.w
        bclr    #7,MFP+16.w
        rte

fault:  move.w  #0x2700,sr
        bra.s   fault

| Colour 0 black, 1 green, 2 red, 3 white.
palette:
        .word   0x000,0x070,0x700,0x777,0x000,0x000,0x000,0x000
        .word   0x000,0x000,0x000,0x000,0x000,0x000,0x000,0x000
