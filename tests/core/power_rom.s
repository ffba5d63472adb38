| A test ROM for the power-on harness. Its first 8 bytes are the reset header (the first long
| doubles as the reset stack pointer, the second is the reset PC, relocated by the harness to
| where the ROM is installed). It puts its handlers on the VBL, HBL, MFP (vector base 0x40)
| and ACIA vectors, counts every interrupt and every boot in RAM, then idles at the interrupt
| mask the harness left at 0x600. All code is position independent, so it runs at 0xFC0000
| and at 0xE00000 alike.
        .include "rom_header.inc"
        .include "vectors.inc"
        .globl  start
        harness_rom_header

start:  lea     0x800.w,a7
        addq.l  #1,0x620.w          | boots: RAM survives a warm reset, not a power-on
        lea     hbl(pc),a0
        move.l  a0,0x68.w
        lea     vbl(pc),a0
        move.l  a0,0x70.w
        mfp_vectors
        move.w  0x600.w,d0
        and.w   #0x0700,d0
        or.w    #0x2000,d0
        move.w  d0,sr
idle:   bra.s   idle

vbl:    addq.l  #1,0x604.w
        rte
hbl:    addq.l  #1,0x608.w
        rte
timer_a:
        addq.l  #1,0x60c.w
        rte
timer_b:
        addq.l  #1,0x610.w
        rte
timer_c:
        addq.l  #1,0x614.w
        rte
timer_d:
        addq.l  #1,0x618.w
        rte
acia:   addq.l  #1,0x61c.w
        rte
