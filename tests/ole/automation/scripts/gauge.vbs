' Drives a gauge whose prog id is the first argument, and echoes what it answers.
Set gauge = CreateObject(WScript.Arguments(0))
WScript.Echo gauge.Scale(2.5, 3)
WScript.Echo gauge.Greet("Ann")
gauge.Limit(1) = "high"
WScript.Echo gauge.Limit(1)
gauge.Label = "north"
WScript.Echo gauge.Label
On Error Resume Next
gauge.Fail "The dial broke."
WScript.Echo Err.Description
Err.Clear
secret = gauge.Secret
WScript.Echo Err.Description
