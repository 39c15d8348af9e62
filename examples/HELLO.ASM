; HELLO.ASM - prints a greeting and waits for a key
; Build: MASM HELLO; LINK HELLO; then run HELLO.EXE

        .MODEL SMALL
        .STACK 100h

        .DATA
message DB      "Hello from Mivo!", 0Dh, 0Ah, "$"
prompt  DB      "Press any key...$"

        .CODE
start:  mov     ax, @data           ; point DS at the data segment
        mov     ds, ax
        mov     cx, 3               ; say it three times
L1:     mov     dx, OFFSET message
        mov     ah, 09h             ; DOS print string
        int     21h
        loop    L1
        jmp     >L2                 ; forward reference to a local label
        nop
L2:     mov     dx, OFFSET prompt
        mov     ah, 09h
        int     21h
        call    waitkey
        mov     ax, 4C00h           ; terminate with exit code 0
        int     21h

waitkey: mov    ah, 00h             ; BIOS read key
        int     16h
        cmp     al, 1Bh             ; Esc?
        jne     L3
        mov     al, 0
L3:     ret

        END     start
