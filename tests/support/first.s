| The smallest program the build assembles: the tests check its bytes to prove the
| assembler step runs and links at the address the source asks for.
| link: 0x1000
        .text
start:  moveq   #42,d0
        rts
        .long   start
