Attribute VB_Name = "Fuzz"
Private Sub Init()
End Sub
Public Sub Init()
End Sub
