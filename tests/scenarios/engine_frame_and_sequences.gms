# The frame, game time and timed sequences, through the real executable.
load EngineTest
expect scene EngineTest
expect count DevProbe 1
expect field DevProbe.updates 0
frames 3
expect field DevProbe.updates 3

# A one-second switch: stalls while the time scale is 0, fires after it is 1.
call DevProbe.Arm
expect field DevProbe.label armed
expect active DevProbe.target yes
time-scale 0
seconds 5
expect active DevProbe.target yes
expect no-log "DevProbe switch fired"
time-scale 1
expect time-scale 1
seconds 0.9
expect active DevProbe.target yes
seconds 0.2
expect active DevProbe.target no
expect field DevProbe.label fired
expect log "DevProbe switch fired"

# Fields written by the script are what the game then uses.
set DevProbe.delay 0.5
expect field DevProbe.delay 0.5
expect field DevProbe.delay < 0.6
expect field DevProbe.delay > 0.4
call DevProbe.Rename "night run"
expect field DevProbe.label "night*"
