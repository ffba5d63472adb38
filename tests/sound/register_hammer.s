| A test ROM for the power-on harness that writes every byte value, over and over, to each
| DMA-sound and Microwire register ($FF8900-$FF8925) and to the control and data registers of
| both ACIAs, as a program with stray values would. Interrupts stay masked.
        .include "rom_header.inc"
        .globl  start
        harness_rom_header

start:  lea     0x800.w,a7
        move.w  #0x2700,sr
        moveq   #0,d0
again:  lea     0xffff8900.w,a0
        moveq   #0x25,d1
sound:  move.b  d0,(a0)+
        dbra    d1,sound
        move.b  d0,0xfffffc00.w     | keyboard ACIA control: every divide, reset and IRQ bit
        move.b  d0,0xfffffc02.w
        move.b  d0,0xfffffc04.w     | MIDI ACIA
        move.b  d0,0xfffffc06.w
        addq.b  #1,d0
        bra.s   again
