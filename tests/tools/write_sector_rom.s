| A ROM for run_machine that writes sector 1 of cylinder 0 of drive A from RAM at 0x10000, so
| that the disk counts as changed, and leaves the status at 0x700 and 1 at 0x710. Interrupts
| stay masked: it polls the controller's interrupt line on MFP GPIP 5.
| link: 0xFC0000
        .include "floppy.inc"
        .include "rom_header.inc"
        .globl  start
        linked_rom_header

start:  move.w  #0x2700,sr
        lea     0x800.w,a7
        select_drive_a
        move.l  #0x10000,d0
        bsr     address
        write_one_sector 1
        bsr     wait
        move.b  d0,0x700.w
        move.l  #1,0x710.w
idle:   bra.s   idle

        floppy_subroutines
