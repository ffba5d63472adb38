| A test ROM for the power-on harness that reads a blank disk in drive A as TOS would at boot:
| the boot sector (track 0, sector 1) into RAM at 0x10000 and the first FAT sector (sector 2)
| into 0x10200, with the two status bytes at 0x700-0x701 and 1 at 0x710 when done.
        .include "floppy.inc"
        .include "rom_header.inc"
        .globl  start
        harness_rom_header

start:  lea     0x800.w,a7
        select_drive_a

        move.w  #0x080,0xffff8606.w
        move.w  #0x00,0xffff8604.w  | Restore, spin-up, 6 ms steps
        bsr     wait

        move.l  #0x10000,d0
        bsr     address
        read_one_sector 1
        bsr     wait
        move.b  d0,0x700.w

        move.l  #0x10200,d0
        bsr     address
        read_one_sector 2
        bsr     wait
        move.b  d0,0x701.w
        move.l  #1,0x710.w
idle:   bra.s   idle

| address: the DMA address from d0; wait: the controller's interrupt, then its status.
        floppy_subroutines
