# A player who quit while the terms dialog was open ("GDPRShown" already 1,
# nothing accepted) is asked again, and no ad loads without acceptance.
set-int GDPRShown 1
boot
frames 2
expect dialog "Terms of Service"
expect no-log "Accepted Terms of Service"
expect ad rewarded none
seconds 5
expect scene #0
consent accept-terms
frames 1
expect scene #1
