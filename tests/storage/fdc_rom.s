| A test ROM for the power-on harness that uses drive A as TOS would: it selects the drive
| through the sound chip's port A, seeks to cylinder 5, reads sector 2 into RAM at 0x10000,
| writes its inverse from 0x12000 back as sector 3, and leaves the three status bytes at
| 0x700-0x702 and 1 at 0x710 when done. Interrupts stay masked: it polls the controller's
| interrupt line on MFP GPIP 5.
        .include "floppy.inc"
        .include "rom_header.inc"
        .globl  start
        harness_rom_header

start:  lea     0x800.w,a7
        select_drive_a

        move.w  #0x086,0xffff8606.w | data register: the cylinder to seek to
        move.w  #5,0xffff8604.w
        move.w  #0x080,0xffff8606.w
        move.w  #0x10,0xffff8604.w  | Seek, spin-up, 6 ms steps
        bsr     wait
        move.b  d0,0x700.w

        move.l  #0x10000,d0
        bsr     address
        read_one_sector 2
        bsr     wait
        move.b  d0,0x701.w

        lea     0x10000,a0
        lea     0x12000,a1
        move.w  #511,d1
copy:   move.b  (a0)+,d0
        not.b   d0
        move.b  d0,(a1)+
        dbra    d1,copy

        move.l  #0x12000,d0
        bsr     address
        write_one_sector 3
        bsr     wait
        move.b  d0,0x702.w
        move.l  #1,0x710.w
idle:   bra.s   idle

| address: the DMA address from d0; wait: the controller's interrupt, then its status.
        floppy_subroutines
