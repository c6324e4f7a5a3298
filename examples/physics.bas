' A bouncing ball in DOUBLE (16.16 fixed point): gravity pulls it down, the
' floor sends it back up at half its speed. The time step is a quarter of a
' second and every value stays a multiple of 1/16, so each printed number
' is exact.
'
' Run it with the height and the number of steps on standard input:
'   printf '10\n16\n' | build/bas2c-run examples/physics.bas

DIM y AS DOUBLE             ' height above the floor
DIM v AS DOUBLE             ' speed, upward positive
DIM t AS DOUBLE             ' time
DIM dt AS DOUBLE            ' time step
DIM g AS DOUBLE             ' gravity
DIM steps AS INT
DIM bounces AS INT
DIM top AS DOUBLE           ' the highest point after the first bounce
DIM i AS INT

' The speed after a bounce: turned up, and half of it lost.
FUNCTION bounce(speed AS DOUBLE) AS DOUBLE
  bounce = -speed * 0.5
END FUNCTION

' One step of dt seconds: the speed changes by the gravity, the height by
' the speed. A ball that went below the floor during the step is mirrored
' back up.
SUB move_ball
  v = v + g * dt
  y = y + v * dt
  t = t + dt
  IF y < 0 THEN
    y = -y
    v = bounce(v)
    bounces = bounces + 1
    PRINT "Bounce ", bounces, " at t=", t
  END IF
  IF bounces > 0 AND y > top THEN top = y
END SUB

INPUT "Height? ", y
INPUT "Steps? ", steps
v = 0
t = 0
dt = 0.25
g = -8
bounces = 0
top = 0
FOR i = 1 TO steps
  CALL move_ball
  PRINT "t=", t, " y=", y, " v=", v
NEXT
PRINT "Bounces: ", bounces
PRINT "Highest after a bounce: ", top
