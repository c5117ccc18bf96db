extends Node2D
# The anchor workload, the same as box2d/crowd.cpp: BODIES bodies (three circles to one box, no
# rotation) on a ground, half of them walking right from the left, half walking left from the
# right, so they meet and jam in the middle. After WARMUP frames it times MEASURED frames (each
# one physics step and one process pass, under --fixed-fps 60) and prints the mean.
#   godot3-server --path DIR --fixed-fps 60 -- --bodies=200
#   godot3-server --path DIR -- --startup      (quits on its first frame: start-up time)

const PX = 100.0 # pixels per metre
const WALK = 0.5 # metres per second
const WARMUP = 120
const MEASURED = 600

var bodies = []
var sides = []
var frame = 0
var started_usec = 0


func _ready():
	var count = 200
	for arg in OS.get_cmdline_args():
		if arg == "--startup":
			get_tree().quit()
			return
		if arg.begins_with("--bodies="):
			count = int(arg.substr(9))
	var ground = StaticBody2D.new()
	var ground_shape = CollisionShape2D.new()
	var slab = RectangleShape2D.new()
	slab.extents = Vector2(20.0, 0.5) * PX
	ground_shape.shape = slab
	ground.add_child(ground_shape)
	ground.position = Vector2(0.0, 0.5) * PX
	add_child(ground)
	for i in range(count):
		var side = 1.0 if i % 2 == 0 else -1.0
		var k = i / 2
		var body = RigidBody2D.new()
		body.mode = RigidBody2D.MODE_CHARACTER
		var shape = CollisionShape2D.new()
		if i % 4 == 3:
			var box = RectangleShape2D.new()
			box.extents = Vector2(0.1, 0.1) * PX
			shape.shape = box
		else:
			var circle = CircleShape2D.new()
			circle.radius = 0.12 * PX
			shape.shape = circle
		body.add_child(shape)
		body.position = Vector2(-side * (1.0 + (k % 10) * 0.3), -(0.15 + (k / 10) * 0.3)) * PX
		add_child(body)
		bodies.append(body)
		sides.append(side)
	print("godot_bodies=%d" % count)


func _physics_process(_delta):
	for i in range(bodies.size()):
		var v = bodies[i].linear_velocity
		v.x = sides[i] * WALK * PX
		bodies[i].linear_velocity = v


func _process(_delta):
	frame += 1
	if frame == WARMUP:
		started_usec = OS.get_ticks_usec()
	elif frame == WARMUP + MEASURED:
		var ms = (OS.get_ticks_usec() - started_usec) / 1000.0 / MEASURED
		print("godot_frame_ms=%.4f" % ms)
		get_tree().quit()
